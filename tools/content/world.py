"""The tower's world: restaurants and their menus, guests and crew, talk lines, card decks and tables.

Every entry carries its English and Korean text; make_tables.py turns them into table rows and cook or game texts.
All names are our own.
"""

# One base restaurant per floor, in floor order: (name EN, name KO, clerk EN, clerk KO, clerk desc EN, clerk desc KO,
# five menus of (name EN, name KO, description EN, description KO)).
BASE_STORES = [
    ("Lantern Noodles", "등불 국수집",
     "Chef Bo", "요리사 보", "Pulls every noodle by hand.", "면을 하나하나 손으로 뽑아요.", [
         ("Soy Broth Noodles", "간장 국수", "Thin noodles in a warm soy broth.", "따뜻한 간장 국물에 말아 낸 가는 국수예요."),
         ("Sesame Cold Noodles", "참깨 냉국수", "Chilled noodles with a nutty sesame sauce.", "고소한 참깨 소스를 곁들인 시원한 국수예요."),
         ("Spicy Beef Noodles", "매운 소고기 국수", "Tender beef in a fiery red broth.", "얼큰한 국물에 부드러운 소고기를 듬뿍 넣었어요."),
         ("Garlic Fried Noodles", "마늘 볶음면", "Wok-tossed noodles with crispy garlic.", "바삭한 마늘과 함께 센 불에 볶았어요."),
         ("Lantern Special Bowl", "등불 스페셜 국수", "The house bowl with every topping.", "온갖 고명을 올린 이 집의 대표 국수예요."),
     ]),
    ("Sunrise Bakery", "해돋이 빵집",
     "Baker Penny", "제빵사 페니", "Up before the sun to knead the dough.", "해보다 먼저 일어나 반죽을 치대요.", [
         ("Butter Croissant", "버터 크루아상", "Flaky layers, golden and warm.", "결결이 바삭하고 따끈한 크루아상이에요."),
         ("Cinnamon Roll", "시나몬 롤", "Soft swirls under sweet icing.", "달콤한 아이싱을 얹은 폭신한 롤이에요."),
         ("Country Sourdough", "시골풍 사워도우", "A crusty loaf with a tangy crumb.", "겉은 바삭하고 속은 새콤한 시골빵이에요."),
         ("Red Bean Bun", "단팥빵", "A soft bun full of sweet red bean.", "달콤한 팥소가 가득한 부드러운 빵이에요."),
         ("Sunrise Fruit Tart", "해돋이 과일 타르트", "Fresh fruit on vanilla cream.", "바닐라 크림 위에 신선한 과일을 올렸어요."),
     ]),
    ("Cactus Taqueria", "꼬마 선인장 타코집",
     "Chef Rosita", "요리사 로시타", "Hums while she warms the tortillas.", "토르티야를 데우며 늘 콧노래를 불러요.", [
         ("Grilled Chicken Taco", "닭고기 구이 타코", "Smoky chicken with lime and herbs.", "라임과 허브를 곁들인 훈연 닭고기 타코예요."),
         ("Crispy Fish Taco", "바삭 생선 타코", "Golden fish with a crunchy slaw.", "아삭한 샐러드와 노릇한 생선을 담았어요."),
         ("Cheesy Quesadilla", "치즈 케사디야", "Melted cheese folded in a warm tortilla.", "따끈한 토르티야에 녹인 치즈를 가득 넣었어요."),
         ("Bean & Rice Burrito", "콩밥 부리토", "A hearty wrap of beans, rice and salsa.", "콩과 밥, 살사를 듬뿍 싼 든든한 부리토예요."),
         ("Cactus Fiesta Platter", "선인장 피에스타 플래터", "A little of everything, party style.", "모든 메뉴를 조금씩 담은 잔치 한 접시예요."),
     ]),
    ("Wave Sushi", "물결 초밥집",
     "Chef Kaito", "요리사 카이토", "Slices fish as calm as the sea.", "잔잔한 바다처럼 차분하게 생선을 썰어요.", [
         ("Salmon Nigiri", "연어 초밥", "Buttery salmon on seasoned rice.", "양념한 밥 위에 부드러운 연어를 올렸어요."),
         ("Cucumber Roll", "오이 김초밥", "Crisp cucumber rolled in seaweed.", "아삭한 오이를 김으로 돌돌 말았어요."),
         ("Tuna Hand Roll", "참치 손말이", "A cone of rice, tuna and seaweed.", "밥과 참치를 김에 고깔처럼 말았어요."),
         ("Shrimp Tempura Roll", "새우튀김 롤", "Crunchy shrimp inside a soft roll.", "바삭한 새우튀김을 넣은 부드러운 롤이에요."),
         ("Chef's Wave Platter", "셰프의 물결 모둠", "The chef's pick of the day's catch.", "오늘 잡은 생선 중 셰프가 고른 모둠이에요."),
     ]),
    ("Brick Oven Pizza", "벽돌 화덕 피자집",
     "Chef Marco", "요리사 마르코", "Tosses dough higher than anyone.", "누구보다 반죽을 높이 던져요.", [
         ("Tomato Basil Pizza", "토마토 바질 피자", "Bright tomato, fresh basil, soft cheese.", "상큼한 토마토와 바질, 부드러운 치즈예요."),
         ("Four Cheese Pizza", "네 가지 치즈 피자", "Four cheeses, one happy slice.", "치즈 네 가지가 어우러진 행복한 한 조각이에요."),
         ("Mushroom Pizza", "버섯 피자", "Earthy mushrooms on a thin crust.", "얇은 도우 위에 향긋한 버섯을 올렸어요."),
         ("Garden Veggie Pizza", "채소 듬뿍 피자", "Peppers, olives and sweet onion.", "피망, 올리브, 달콤한 양파를 듬뿍 올렸어요."),
         ("Brick Oven Supreme", "화덕 수프림 피자", "Loaded with every topping we have.", "가게에 있는 토핑을 모두 올렸어요."),
     ]),
    ("Moon Dumplings", "반달 만두집",
     "Chef Mei", "요리사 메이", "Folds a hundred dumplings an hour.", "한 시간에 만두 백 개를 빚어요.", [
         ("Pork Dumplings", "고기만두", "Juicy pork wrapped in thin dough.", "얇은 피에 촉촉한 돼지고기를 넣었어요."),
         ("Kimchi Dumplings", "김치만두", "Tangy kimchi with a little kick.", "새콤하고 살짝 매콤한 김치만두예요."),
         ("Pan-fried Potstickers", "군만두", "Crispy bottoms, tender tops.", "바닥은 바삭하고 위는 말랑해요."),
         ("Soup Dumplings", "육즙 만두", "Careful, there's hot broth inside!", "조심하세요, 속에 뜨거운 육즙이 있어요!"),
         ("Half-Moon Dumpling Feast", "반달 만두 한 상", "A steaming tower of every dumpling.", "모든 만두를 찜기에 높이 쌓았어요."),
     ]),
    ("Willow Tea Room", "버드나무 찻집",
     "Miss Clementine", "클레멘타인 씨", "Knows the perfect steeping time.", "차를 우리는 완벽한 시간을 알아요.", [
         ("Green Tea Pot", "녹차 한 주전자", "A fresh pot of gentle green tea.", "은은한 녹차 한 주전자예요."),
         ("Scones & Jam", "스콘과 잼", "Warm scones with berry jam.", "따뜻한 스콘에 베리 잼을 곁들였어요."),
         ("Honey Lemon Tea", "꿀 레몬차", "Sweet, sour and soothing.", "달콤하고 새콤해서 마음이 편안해져요."),
         ("Cucumber Sandwiches", "오이 샌드위치", "Dainty and crisp, crusts off.", "빵 껍질을 잘라 낸 아삭한 샌드위치예요."),
         ("Willow Afternoon Tea", "버드나무 애프터눈 티", "Three tiers of treats and tea.", "3단 접시에 간식과 차를 함께 담았어요."),
     ]),
    ("Saffron Curry", "사프란 카레 주방",
     "Chef Arjun", "요리사 아르준", "Blends his own spices every morning.", "매일 아침 직접 향신료를 섞어요.", [
         ("Butter Chicken Curry", "버터 치킨 카레", "Creamy, mild and full of flavour.", "부드럽고 순하면서 맛이 깊어요."),
         ("Lentil Dal", "렌틸콩 달", "Golden lentils, slow-cooked and warm.", "렌틸콩을 오래 끓인 따뜻한 요리예요."),
         ("Vegetable Korma", "채소 코르마", "Vegetables in a gentle nut sauce.", "고소한 견과 소스에 채소를 넣었어요."),
         ("Garlic Naan", "갈릭 난", "Soft flatbread brushed with garlic.", "마늘 버터를 바른 말랑한 빵이에요."),
         ("Saffron Curry Thali", "사프란 카레 정식", "A tray of curries, rice and bread.", "여러 카레와 밥, 빵을 한 쟁반에 담았어요."),
     ]),
    ("Ember Grill", "숯불 그릴",
     "Grill Master Gus", "그릴 장인 거스", "Can tell doneness by the sizzle.", "지글거리는 소리만 듣고도 굽기를 알아요.", [
         ("Grilled Corn", "옥수수 구이", "Sweet corn with a smoky char.", "불향이 밴 달콤한 옥수수예요."),
         ("Chicken Skewers", "닭꼬치", "Glazed chicken on little sticks.", "윤기 나는 양념 닭꼬치예요."),
         ("Smoky Ribs", "훈연 등갈비", "Fall-off-the-bone tender.", "뼈에서 쏙 빠질 만큼 부드러워요."),
         ("Grilled Salmon", "연어 구이", "Crisp skin, juicy inside.", "껍질은 바삭하고 속은 촉촉해요."),
         ("Ember Mixed Grill", "숯불 모둠 구이", "A sizzling board of the best cuts.", "가장 좋은 부위를 지글지글 구웠어요."),
     ]),
    ("Windmill Crêperie", "풍차 크레페집",
     "Chef Amélie", "요리사 아멜리", "Spins a crêpe in one smooth swirl.", "한 번에 동그랗게 크레페를 부쳐요.", [
         ("Sugar & Lemon Crêpe", "설탕 레몬 크레페", "Simple, sweet and zesty.", "단순하지만 달콤하고 상큼해요."),
         ("Ham & Cheese Galette", "햄 치즈 갈레트", "A savoury buckwheat favourite.", "메밀로 만든 짭짤한 인기 메뉴예요."),
         ("Chocolate Banana Crêpe", "초코 바나나 크레페", "Warm banana and melted chocolate.", "따뜻한 바나나와 녹인 초콜릿이에요."),
         ("Strawberry Cream Crêpe", "딸기 크림 크레페", "Berries and clouds of cream.", "딸기와 구름 같은 크림을 넣었어요."),
         ("Windmill Crêpe Cake", "풍차 크레페 케이크", "Twenty thin layers of joy.", "얇은 크레페를 스무 겹 쌓았어요."),
     ]),
    ("Snowdrop Ices", "눈송이 아이스크림 가게",
     "Scooper Lulu", "아이스크림 담당 룰루", "Never drops a scoop.", "아이스크림을 한 번도 떨어뜨린 적이 없어요.", [
         ("Vanilla Scoop", "바닐라 한 스쿱", "Creamy vanilla in a crisp cone.", "바삭한 콘에 담은 부드러운 바닐라예요."),
         ("Mint Chip Cone", "민트 초코칩 콘", "Cool mint with chocolate chips.", "시원한 민트에 초코칩이 콕콕 박혔어요."),
         ("Strawberry Sundae", "딸기 선데", "Berries, sauce and a cherry on top.", "딸기와 소스, 맨 위에 체리를 올렸어요."),
         ("Banana Split", "바나나 스플릿", "Three scoops on a split banana.", "반으로 가른 바나나에 세 스쿱을 올렸어요."),
         ("Snowdrop Tower", "눈송이 아이스크림 탑", "Seven scoops, if you dare!", "일곱 스쿱 탑, 도전해 볼래요?"),
     ]),
    ("Warm Ladle Soup", "따뜻한 국자 수프집",
     "Cook Martha", "요리사 마사", "Believes soup fixes any bad day.", "수프 한 그릇이면 어떤 하루도 괜찮아진대요.", [
         ("Tomato Soup", "토마토 수프", "Rich tomato with a swirl of cream.", "진한 토마토에 크림을 한 바퀴 둘렀어요."),
         ("Pumpkin Cream Soup", "단호박 크림 수프", "Velvety, sweet and golden.", "부드럽고 달콤한 황금빛 수프예요."),
         ("Chicken Noodle Soup", "닭고기 국수 수프", "A hug in a bowl.", "한 그릇에 담긴 따뜻한 포옹이에요."),
         ("Onion Soup", "양파 수프", "Sweet onions under bubbling cheese.", "보글보글 녹은 치즈 아래 달콤한 양파가 있어요."),
         ("Warm Ladle Stew", "따뜻한 국자 스튜", "Slow-cooked and full of goodness.", "천천히 끓여 영양이 가득해요."),
     ]),
    ("Jade Dim Sum", "비취 찜기 딤섬관",
     "Chef Wen", "요리사 웬", "Stacks steamers taller than himself.", "자기 키보다 높게 찜기를 쌓아요.", [
         ("Shrimp Har Gow", "새우 하가우", "Sweet shrimp in a clear wrapper.", "투명한 피에 달콤한 새우를 넣었어요."),
         ("Pork Siu Mai", "돼지고기 샤오마이", "Open-topped and juicy.", "위가 열린 촉촉한 딤섬이에요."),
         ("Char Siu Bun", "차슈 바오", "Fluffy bun with sweet roast pork.", "달콤한 구운 돼지고기를 넣은 폭신한 빵이에요."),
         ("Rice Noodle Rolls", "청펀", "Silky rolls in sweet soy sauce.", "달콤한 간장 소스를 두른 매끄러운 쌀말이예요."),
         ("Jade Steamer Basket", "비취 찜기 모둠", "A basket of the hall's favourites.", "이 집 인기 딤섬을 한 바구니에 담았어요."),
     ]),
    ("Sunny Tapas Bar", "햇살 광장 타파스 바",
     "Chef Lucía", "요리사 루시아", "Serves every plate with a dance step.", "접시마다 춤추듯 내놓아요.", [
         ("Patatas Bravas", "파타타스 브라바스", "Crispy potatoes with a spicy sauce.", "바삭한 감자에 매콤한 소스를 뿌렸어요."),
         ("Garlic Shrimp", "마늘 새우", "Sizzling in garlic and olive oil.", "마늘과 올리브유에 지글지글 익혔어요."),
         ("Spanish Omelette", "스페인식 오믈렛", "Thick, golden potato omelette.", "감자를 넣은 도톰하고 노릇한 오믈렛이에요."),
         ("Stuffed Peppers", "속을 채운 고추", "Sweet peppers filled with rice.", "달콤한 고추에 밥을 채웠어요."),
         ("Plaza Tapas Board", "광장 타파스 한 판", "Little plates for sharing.", "나눠 먹기 좋은 작은 접시들이에요."),
     ]),
    ("Decker Burgers", "이층 버스 버거",
     "Chef Frankie", "요리사 프랭키", "Flips burgers with a drumroll.", "드럼 소리에 맞춰 패티를 뒤집어요.", [
         ("Classic Cheeseburger", "클래식 치즈버거", "The one that started it all.", "모든 것이 시작된 바로 그 버거예요."),
         ("Crispy Chicken Burger", "바삭 치킨버거", "Crunchy chicken and creamy slaw.", "바삭한 치킨과 크리미한 샐러드예요."),
         ("Mushroom Swiss Burger", "버섯 스위스 버거", "Melted cheese and sautéed mushrooms.", "녹인 치즈와 볶은 버섯을 올렸어요."),
         ("Curly Fries", "꼬불 감자튀김", "Twisty, crispy and well seasoned.", "꼬불꼬불 바삭하고 간이 잘 뱄어요."),
         ("Double Decker Stack", "이층 버스 더블 버거", "Two patties, two floors of flavour.", "패티 두 장, 맛도 두 층이에요."),
     ]),
    ("Night Owl Ramen", "올빼미 라멘 포장마차",
     "Chef Taro", "요리사 타로", "Opens late and stays up with the stars.", "늦게 문을 열고 별과 함께 밤을 새워요.", [
         ("Shoyu Ramen", "쇼유 라멘", "Clear soy broth and springy noodles.", "맑은 간장 국물에 쫄깃한 면이에요."),
         ("Miso Ramen", "미소 라멘", "Hearty miso broth with sweet corn.", "구수한 된장 국물에 달콤한 옥수수를 올렸어요."),
         ("Tonkotsu Ramen", "돈코츠 라멘", "Creamy pork broth, simmered all day.", "하루 종일 끓인 진한 돼지뼈 국물이에요."),
         ("Spicy Tantan Ramen", "매콤 탄탄 라멘", "Sesame heat with a little fire.", "고소한 참깨에 매운맛을 더했어요."),
         ("Night Owl Deluxe", "올빼미 디럭스 라멘", "Every topping for the long night.", "긴 밤을 위한 토핑을 모두 올렸어요."),
     ]),
    ("Alpine Fondue", "알프스 퐁뒤 산장",
     "Chef Heidi", "요리사 하이디", "Stirs the cheese pot with a song.", "노래하며 치즈 냄비를 저어요.", [
         ("Cheese Fondue", "치즈 퐁뒤", "Dip warm bread into melted cheese.", "따뜻한 빵을 녹인 치즈에 찍어 먹어요."),
         ("Raclette Potatoes", "라클레트 감자", "Baby potatoes under melted cheese.", "작은 감자 위에 녹인 치즈를 덮었어요."),
         ("Mountain Rösti", "산골 뢰스티", "A crisp golden potato cake.", "바삭하고 노릇한 감자전이에요."),
         ("Chocolate Fondue", "초콜릿 퐁뒤", "Fruit dipped in warm chocolate.", "과일을 따뜻한 초콜릿에 찍어 먹어요."),
         ("Chalet Fondue Feast", "산장 퐁뒤 만찬", "The whole chalet around one pot.", "산장 식구 모두가 한 냄비에 둘러앉아요."),
     ]),
    ("Ribbon Patisserie", "리본 파티세리",
     "Pâtissier Odile", "파티시에 오딜", "Ties a tiny ribbon on every box.", "상자마다 작은 리본을 묶어 줘요.", [
         ("Macaron Box", "마카롱 상자", "Six colours, six flavours.", "여섯 가지 색, 여섯 가지 맛이에요."),
         ("Lemon Tart", "레몬 타르트", "Sharp lemon curd in buttery pastry.", "버터 향 반죽에 새콤한 레몬 크림을 채웠어요."),
         ("Strawberry Shortcake", "딸기 쇼트케이크", "Light sponge, cream and berries.", "가벼운 시트에 크림과 딸기를 올렸어요."),
         ("Chocolate Éclair", "초콜릿 에클레어", "Cream-filled and chocolate-topped.", "크림을 채우고 초콜릿을 입혔어요."),
         ("Ribbon Celebration Cake", "리본 축하 케이크", "A cake for the happiest days.", "가장 행복한 날을 위한 케이크예요."),
     ]),
    ("Tidepool Seafood", "갯바위 해산물 오두막",
     "Skipper Nora", "선장 노라", "Brings the catch in every dawn.", "매일 새벽 갓 잡은 해산물을 가져와요.", [
         ("Fish & Chips", "피시 앤 칩스", "Crispy fish with thick-cut chips.", "바삭한 생선튀김과 두툼한 감자튀김이에요."),
         ("Clam Chowder", "클램 차우더", "Creamy soup full of clams.", "조개가 가득한 크림 수프예요."),
         ("Grilled Lobster", "랍스터 구이", "Sweet lobster with garlic butter.", "달콤한 랍스터에 마늘 버터를 발랐어요."),
         ("Seafood Paella", "해산물 파에야", "Saffron rice with the sea's best.", "사프란 밥에 싱싱한 해산물을 올렸어요."),
         ("Tidepool Grand Platter", "갯바위 해산물 모둠", "A towering platter of the catch.", "오늘 잡은 해산물을 높이 쌓았어요."),
     ]),
]

# The seasonal towers: one restaurant each, with their theme's clerk and menus.
SEASONAL_STORES = {
    1000: ("Pumpkin Diner", "호박등 식당",
           "Chef Jack-o", "요리사 잭오", "Carves a smile into every pumpkin.", "호박마다 웃는 얼굴을 새겨요.", [
               ("Pumpkin Soup", "호박 수프", "Velvety soup served in a pumpkin.", "호박 속에 담아 낸 부드러운 수프예요."),
               ("Witch's Hat Cookies", "마녀 모자 쿠키", "Chocolate cookies shaped like hats.", "마녀 모자 모양 초콜릿 쿠키예요."),
               ("Mummy Hot Dogs", "미라 핫도그", "Sausages wrapped in pastry bandages.", "붕대처럼 반죽을 감은 소시지예요."),
               ("Candy Apple", "사탕 사과", "A crunchy apple in shiny red candy.", "반짝이는 빨간 사탕을 입힌 사과예요."),
               ("Midnight Pumpkin Pie", "한밤의 호박 파이", "Spiced pumpkin pie under the moon.", "달빛 아래 구운 향긋한 호박 파이예요."),
           ]),
    2000: ("Jingle Bell Bistro", "징글벨 비스트로",
           "Chef Holly", "요리사 홀리", "Wears a bell on her apron.", "앞치마에 작은 종을 달고 다녀요.", [
               ("Gingerbread Cookies", "진저브레드 쿠키", "Little ginger friends with icing smiles.", "아이싱으로 웃는 얼굴을 그린 생강 쿠키예요."),
               ("Hot Cocoa", "핫 코코아", "Warm cocoa with marshmallows.", "마시멜로를 띄운 따뜻한 코코아예요."),
               ("Roast Turkey", "칠면조 구이", "Golden turkey with all the trimmings.", "곁들이 요리를 모두 갖춘 칠면조 구이예요."),
               ("Yule Log Cake", "통나무 케이크", "A chocolate log dusted with snow.", "눈가루를 뿌린 초콜릿 통나무 케이크예요."),
               ("Christmas Feast", "크리스마스 만찬", "The whole table, merry and bright.", "즐겁고 반짝이는 크리스마스 한 상이에요."),
           ]),
}

# The timed reward of each cleared base restaurant by floor: (COOK_STORE_REWARD_TYPE, amount, minutes).
STAR, COIN, HINT, UNDO, SHUFFLE, MAGIC = range(6)
BASE_STORE_REWARDS = [
    (STAR, 2, 60), (COIN, 100, 120), (HINT, 1, 180), (STAR, 2, 90), (UNDO, 1, 180),
    (COIN, 150, 120), (STAR, 3, 90), (SHUFFLE, 1, 240), (COIN, 200, 120), (STAR, 3, 60),
    (MAGIC, 1, 300), (COIN, 250, 120), (STAR, 4, 90), (HINT, 2, 240), (COIN, 300, 120),
    (STAR, 4, 60), (UNDO, 2, 240), (COIN, 350, 120), (STAR, 5, 60),
]
SEASONAL_STORE_REWARD = (STAR, 3, 120)

# Guest kinds and collect conditions (numbers of GuestKind and GUEST_COLLECT).
NORMAL, CLERK, WORKER, BALLOON, EVENT, SPECIAL, STAFF = 0, 1, 2, 3, 4, 5, 6
C_NONE, C_NORMAL, C_STORE_OPEN, C_CARD_OWNER, C_CARD_COUNT, C_CLERK_COUNT, C_BEST_STREAK = -1, 0, 1, 2, 3, 4, 5
C_PLAY_COUNT, C_PLAY3_COUNT, C_GUEST_COUNT, C_SAVE_COUNT, C_PLAY_HOURS, C_GAME_TIME = 6, 7, 8, 9, 10, 11
C_TABLE_OWNER, C_FRIDAY13, C_STORE_CLEAR, C_THEME_OPEN, C_BUY_PACKAGE, C_BUY_ADSKIP = 12, 13, 14, 81, 91, 92
MALE, FEMALE, NEUTER = 1, 2, 3

# Townsfolk and animals of the base tower: (res, name EN, name KO, desc EN, desc KO, gender, kind, collect,
# collect value, touch coins).
BASE_GUESTS = [
    ("guest_barnaby", "Barnaby Bear", "곰돌이 바나비", "Puts honey on everything, even noodles.", "국수에도 꿀을 넣어 먹어요.", MALE, NORMAL, C_NORMAL, 0, 20),
    ("guest_pip", "Pip the Sparrow", "참새 핍", "Pecks at crumbs and hums little songs.", "빵부스러기를 콕콕 쪼며 노래해요.", NEUTER, NORMAL, C_NORMAL, 0, 20),
    ("guest_rosa", "Granny Rosa", "로사 할머니", "Remembers the tower's very first day.", "타워가 처음 문을 연 날을 기억해요.", FEMALE, NORMAL, C_NORMAL, 0, 20),
    ("guest_toby", "Toby the Postman", "우체부 토비", "Always in a hurry, never skips lunch.", "늘 바쁘지만 점심은 꼭 챙겨요.", MALE, NORMAL, C_STORE_OPEN, 2, 25),
    ("guest_luna", "Luna the Cat", "고양이 루나", "Naps on a warm chair after every meal.", "밥을 먹고 나면 따뜻한 의자에서 낮잠을 자요.", FEMALE, NORMAL, C_STORE_OPEN, 3, 25),
    ("guest_finn", "Captain Finn", "핀 선장", "An old sailor who rates every fish dish.", "생선 요리마다 점수를 매기는 늙은 뱃사람이에요.", MALE, NORMAL, C_STORE_OPEN, 4, 25),
    ("guest_daisy", "Daisy the Gardener", "정원사 데이지", "Brings fresh herbs for the chefs.", "요리사들에게 싱싱한 허브를 가져다줘요.", FEMALE, NORMAL, C_STORE_OPEN, 5, 30),
    ("guest_hoot", "Professor Hoot", "부엉이 교수", "Reads a page between every bite.", "한 입 먹을 때마다 책을 한 쪽씩 읽어요.", MALE, NORMAL, C_STORE_OPEN, 6, 30),
    ("guest_max", "Max the Pup", "강아지 맥스", "Wags his tail at every plate.", "접시만 보면 꼬리를 흔들어요.", MALE, NORMAL, C_STORE_OPEN, 7, 30),
    ("guest_mia", "Mia the Painter", "화가 미아", "Sketches each dessert before eating it.", "디저트를 먹기 전에 꼭 그림으로 그려요.", FEMALE, NORMAL, C_STORE_OPEN, 8, 35),
    ("guest_ollie", "Ollie the Otter", "수달 올리", "Juggles pebbles while he waits.", "기다리는 동안 조약돌로 저글링을 해요.", MALE, NORMAL, C_STORE_OPEN, 9, 35),
    ("guest_goodwin", "Mayor Goodwin", "굿윈 시장님", "Shakes every hand in the room.", "가게 안 모든 사람과 악수를 해요.", MALE, NORMAL, C_STORE_OPEN, 10, 35),
    ("guest_hazel", "Hazel the Hedgehog", "고슴도치 헤이즐", "Shy, but never misses dessert.", "수줍음이 많지만 디저트는 꼭 먹어요.", FEMALE, NORMAL, C_STORE_OPEN, 11, 40),
    ("guest_leo", "Leo the Cyclist", "자전거 타는 레오", "Rides up the tower for the view.", "경치를 보려고 자전거로 타워를 올라와요.", MALE, NORMAL, C_STORE_OPEN, 12, 40),
    ("guest_ruby", "Ruby the Fox", "여우 루비", "Always orders the spiciest dish.", "언제나 가장 매운 요리를 시켜요.", FEMALE, NORMAL, C_STORE_OPEN, 13, 40),
    ("guest_percy", "Percy the Penguin", "펭귄 퍼시", "Waddles in for anything cold.", "차가운 음식이라면 뒤뚱뒤뚱 달려와요.", MALE, NORMAL, C_STORE_OPEN, 14, 45),
    ("guest_bella", "Bella the Ballerina", "발레리나 벨라", "Twirls between the tables.", "테이블 사이를 빙글빙글 돌아다녀요.", FEMALE, NORMAL, C_STORE_OPEN, 15, 45),
    ("guest_gruff", "Old Gruff the Goat", "염소 할아버지 그러프", "Grumbles, then asks for seconds.", "투덜대다가도 한 그릇 더 달라고 해요.", MALE, NORMAL, C_STORE_OPEN, 16, 45),
    ("guest_poppy", "Poppy the Bunny", "토끼 포피", "Hops from floor to floor all day.", "하루 종일 층과 층 사이를 깡충깡충 다녀요.", FEMALE, NORMAL, C_STORE_OPEN, 17, 50),
    ("guest_walt", "Walt the Walrus", "바다코끼리 월트", "Tells tall tales of the far north.", "먼 북쪽 바다 이야기를 부풀려 들려줘요.", MALE, NORMAL, C_STORE_OPEN, 18, 50),
    ("guest_ivy", "Ivy the Librarian", "사서 아이비", "Whispers even when she orders.", "주문할 때도 속삭이듯 말해요.", FEMALE, NORMAL, C_STORE_OPEN, 19, 50),
    # Special guests appear once their condition is met.
    ("guest_goose", "Golden Goose", "황금 거위", "Visits players who collect five decks.", "카드 덱을 다섯 개 모은 사람을 찾아와요.", NEUTER, SPECIAL, C_CARD_COUNT, 5, 80),
    ("guest_nell", "Nell the Night Owl", "올빼미 넬", "Drops by after a streak of ten wins.", "10연승을 하면 찾아와요.", FEMALE, SPECIAL, C_BEST_STREAK, 10, 80),
    ("guest_mole", "Marathon Mole", "마라톤 두더지", "Cheers for players with 100 games.", "100게임을 한 사람을 응원해요.", MALE, SPECIAL, C_PLAY_COUNT, 100, 80),
    ("guest_trixie", "Trixie the Raccoon", "너구리 트릭시", "Loves the tricky 3-card draw.", "까다로운 3장 뽑기를 좋아해요.", FEMALE, SPECIAL, C_PLAY3_COUNT, 30, 80),
    ("guest_kiwi", "Kiwi the Cloud Keeper", "구름지기 키위", "Guards your saved data in the clouds.", "구름 위에서 저장된 데이터를 지켜요.", NEUTER, SPECIAL, C_SAVE_COUNT, 1, 80),
    ("guest_tortuga", "Tortuga the Tea Turtle", "차 마시는 거북 토르투가", "Arrives after an hour of calm play.", "한 시간 동안 차분히 플레이하면 나타나요.", MALE, SPECIAL, C_PLAY_HOURS, 1, 80),
    ("guest_baker", "The Midnight Baker", "한밤의 제빵사", "Only seen around midnight.", "자정 무렵에만 볼 수 있어요.", MALE, SPECIAL, C_GAME_TIME, 0, 100),
    ("guest_shadow", "Shadow the Black Cat", "검은 고양이 섀도", "Turns up on Friday the 13th.", "13일의 금요일에 나타나요.", NEUTER, SPECIAL, C_FRIDAY13, 0, 100),
    ("guest_henri", "Head Chef Henri", "총주방장 앙리", "Comes to meet ten of his chefs.", "요리사 열 명을 만나러 와요.", MALE, SPECIAL, C_CLERK_COUNT, 10, 100),
    ("guest_rabbit", "Ribbon Rabbit", "리본 토끼", "Celebrates the fifth finished floor.", "다섯 번째 층을 완성하면 축하하러 와요.", FEMALE, SPECIAL, C_STORE_CLEAR, 5, 100),
    ("guest_fifi", "Fifi the Flamingo", "홍학 피피", "Follows the Flamingo Lagoon deck.", "'홍학 라군' 덱을 따라다녀요.", FEMALE, SPECIAL, C_CARD_OWNER, 13, 100),
    ("guest_velvet", "Lady Velvet", "벨벳 부인", "Only dines at a Ruby Velvet table.", "'루비 벨벳' 테이블에서만 식사해요.", FEMALE, SPECIAL, C_TABLE_OWNER, 5, 100),
    ("guest_star", "Stella the Star Fan", "팬클럽 회장 스텔라", "Joins when you've met 20 guests.", "손님 20명을 만나면 함께해요.", FEMALE, SPECIAL, C_GUEST_COUNT, 20, 120),
    ("guest_duchess", "The Duchess", "공작부인", "A royal guest who loves packages.", "선물 상자를 좋아하는 귀한 손님이에요.", FEMALE, SPECIAL, C_BUY_PACKAGE, 1, 150),
    ("guest_panda", "Quiet Panda", "조용한 판다", "Enjoys a tower without any videos.", "동영상 없는 조용한 타워를 좋아해요.", MALE, SPECIAL, C_BUY_ADSKIP, 0, 150),
]

# The restaurant manager hired in the manager popup; no collect condition, so the guest book leaves him out.
STAFF_GUEST = ("guest_bravik", "Bravik the Manager", "지배인 브라빅", "Keeps every floor busy and bright.",
               "모든 층을 바쁘고 환하게 꾸려 가요.", MALE)

# Seasonal guests, collected when their tower is first visited: (res, name EN, name KO, desc EN, desc KO, gender, kind).
SEASONAL_GUESTS = {
    1000: [
        ("guest_pumpkin", "Pumpkin Jack", "호박 잭", "Grins from ear to ear, all season.", "할로윈 내내 입이 귀에 걸려 있어요.", MALE, EVENT),
        ("guest_wendy", "Little Witch Wendy", "꼬마 마녀 웬디", "Her broom is faster than the lift.", "빗자루가 엘리베이터보다 빨라요.", FEMALE, EVENT),
        ("guest_boo", "Boo the Friendly Ghost", "착한 유령 부", "Says boo, then says sorry.", "까꿍 하고 놀래 놓고 미안하다고 해요.", NEUTER, EVENT),
        ("guest_nibbles", "Count Nibbles", "니블스 백작", "A bat who only drinks tomato juice.", "토마토 주스만 마시는 박쥐예요.", MALE, EVENT),
        ("guest_mo", "Mo the Mummy", "미라 모", "Keeps unwinding on the dance floor.", "춤추다 자꾸 붕대가 풀려요.", MALE, NORMAL),
        ("guest_scarecrow", "Hayley Scarecrow", "허수아비 헤일리", "Scares no crows, but loves pie.", "까마귀는 못 쫓아도 파이는 좋아해요.", FEMALE, NORMAL),
    ],
    2000: [
        ("guest_snowy", "Snowy the Snowman", "눈사람 스노위", "Orders his cocoa iced.", "코코아도 차갑게 마셔요.", MALE, EVENT),
        ("guest_jingle", "Jingle the Elf", "요정 징글", "Wraps presents in a blink.", "눈 깜짝할 새 선물을 포장해요.", FEMALE, EVENT),
        ("guest_pinecone", "Pinecone the Reindeer", "순록 솔방울", "Practises flying on the roof.", "지붕 위에서 나는 연습을 해요.", NEUTER, EVENT),
        ("guest_nutcracker", "Captain Nutcracker", "호두까기 대장", "Stands to attention for dessert.", "디저트 앞에서는 차렷 자세를 해요.", MALE, EVENT),
        ("guest_frost", "Granny Frost", "서리 할머니", "Knits scarves for every guest.", "손님마다 목도리를 떠 줘요.", FEMALE, NORMAL),
        ("guest_caroler", "Carol the Caroler", "캐럴 가수 캐럴", "Sings between courses.", "요리와 요리 사이에 노래를 불러요.", FEMALE, NORMAL),
    ],
}

# Talk lines: theme -> state -> list of (EN, KO). States are TalkState numbers.
TOUCH, ENTER, ORDER, EXIT, STAFF_TALK, HALLOWEEN_ENTER, CHRISTMAS_ENTER = 1, 2, 3, 4, 5, 1000, 2000
TALK = {
    0: {
        TOUCH: [
            ("Hi there! Lovely day, isn't it?", "안녕하세요! 날씨 좋죠?"),
            ("Hehe, that tickles!", "헤헤, 간지러워요!"),
            ("Have you tried the dumplings?", "만두 먹어 봤어요?"),
            ("I saw a great card move today!", "오늘 멋진 카드 한 수를 봤어요!"),
            ("This tower grows taller every day!", "이 타워는 날마다 높아져요!"),
            ("Psst... only Kings fill empty lines!", "쉿... 빈 줄엔 킹만 갈 수 있어요!"),
        ],
        ENTER: [
            ("Something smells delicious!", "뭔가 맛있는 냄새가 나요!"),
            ("Table for one, please!", "한 명이요!"),
            ("I came all the way up here!", "여기까지 올라왔어요!"),
            ("I've been craving this all day.", "하루 종일 이게 먹고 싶었어요."),
            ("What's new on the menu?", "새 메뉴 있어요?"),
        ],
        ORDER: [
            ("One of everything, please!", "전부 하나씩 주세요!"),
            ("Extra sauce, if you don't mind.", "소스 좀 더 주세요."),
            ("I'll have the chef's special!", "셰프 추천으로 주세요!"),
            ("Something warm and cosy, please.", "따뜻하고 포근한 걸로요."),
            ("Make it a big one!", "큰 걸로 주세요!"),
        ],
        EXIT: [
            ("That was wonderful, thank you!", "정말 맛있었어요, 고마워요!"),
            ("I'll be back tomorrow!", "내일 또 올게요!"),
            ("Time for a game of cards!", "이제 카드 한 판 해야지!"),
            ("My compliments to the chef!", "요리사에게 칭찬을 전해 주세요!"),
            ("So full... so happy...", "배불러... 행복해..."),
        ],
        STAFF_TALK: [
            ("Keep those plates moving!", "접시를 부지런히 날라요!"),
            ("Double coins, double smiles!", "코인도 두 배, 웃음도 두 배!"),
            ("Every floor is spotless today.", "오늘은 모든 층이 반짝반짝해요."),
            ("Happy guests, happy tower!", "손님이 행복하면 타워도 행복해요!"),
        ],
        HALLOWEEN_ENTER: [
            ("Have you seen the pumpkin tower?", "호박 타워 봤어요?"),
            ("Trick or treat! Just kidding.", "사탕 안 주면 장난칠 거예요! 농담이에요."),
            ("I'm saving my candy for Halloween!", "할로윈을 위해 사탕을 모으는 중이에요!"),
        ],
        CHRISTMAS_ENTER: [
            ("I hear jingle bells upstairs!", "위층에서 징글벨 소리가 들려요!"),
            ("Is it snowing? It feels like it!", "눈이 오나요? 그런 기분이에요!"),
            ("Christmas dinner at the tower!", "타워에서 크리스마스 저녁을!"),
        ],
    },
    1000: {
        TOUCH: [
            ("Boo! Did I scare you?", "까꿍! 놀랐어요?"),
            ("Hee hee, spooky!", "히히, 으스스해!"),
        ],
        ENTER: [
            ("What a spooky little diner!", "으스스하고 귀여운 식당이네요!"),
            ("I followed the pumpkin lights!", "호박등 불빛을 따라왔어요!"),
        ],
        ORDER: [
            ("One pumpkin soup, extra creepy!", "호박 수프 하나, 아주 으스스하게!"),
            ("Do you have candy apples?", "사탕 사과 있어요?"),
        ],
        EXIT: [
            ("Happy Halloween!", "해피 할로윈!"),
            ("Spooky and delicious!", "으스스하고 맛있었어요!"),
        ],
    },
    2000: {
        TOUCH: [
            ("Ho ho! Merry Christmas!", "호호! 메리 크리스마스!"),
            ("Brr, my nose is cold!", "으, 코가 시려요!"),
        ],
        ENTER: [
            ("It's so warm in here!", "여긴 정말 따뜻하네요!"),
            ("I followed the jingle bells!", "징글벨 소리를 따라왔어요!"),
        ],
        ORDER: [
            ("Hot cocoa with marshmallows!", "마시멜로 넣은 핫 코코아요!"),
            ("Gingerbread, please!", "진저브레드 주세요!"),
        ],
        EXIT: [
            ("Merry Christmas, everyone!", "모두 메리 크리스마스!"),
            ("See you under the tree!", "트리 아래서 만나요!"),
        ],
    },
}

# Card-cost kinds, card effects and buffs (numbers of CARD_COST_KIND, CARD_EFFECT_KIND, CARD_BUFF_KIND).
K_NONE, K_STAR, K_FREE, K_IAB, K_EVENT, K_CARDCOUNT, K_STORECOUNT, K_GUESTCOUNT, K_CARDOWN = 0, 1, 2, 3, 4, 5, 6, 7, 8
K_RIBBON1, K_RIBBON2, K_FREE_HIDE, K_FREE_HIDE_STORECLEAR, K_RIBBON3 = 9, 10, 11, 12, 13
E_NONE, E_COIN, E_STAR, E_HINT, E_UNDO, E_SHUFFLE, E_BALLOON, E_BLUESTAR = range(8)
B_NONE, B_SALE = 0, 1

# The 38 card decks by sid: (name EN, name KO, desc EN, desc KO, cost kind, cost value, star cost, effect kind,
# effect, buff kind, buff %, red rank colour, black rank colour, rank style, two ranks, ace art, double front, no JQK).
DECKS = [
    ("Classic Ivory", "클래식 아이보리", "The tower's own everyday deck.", "타워에서 늘 쓰는 기본 덱이에요.", K_NONE, 0, 0, E_NONE, 0, B_NONE, 0, (205, 32, 44), (30, 30, 36), 1, 0, 0, 0, 0),
    ("Corvellum Star", "코르벨룸 스타", "A gift from our friends at Corvellum.", "코르벨룸 친구들이 보낸 선물이에요.", K_FREE, 0, 0, E_COIN, 10, B_NONE, 0, (196, 40, 80), (40, 36, 90), 2, 0, 0, 0, 0),
    ("Cookie Jar", "쿠키 항아리", "Crumbly, buttery and sweet.", "바삭하고 고소한 달콤한 덱이에요.", K_STAR, 0, 40, E_COIN, 15, B_NONE, 0, (178, 58, 30), (92, 54, 28), 3, 0, 1, 0, 0),
    ("Puppy Parade", "강아지 퍼레이드", "Wagging tails on every card.", "카드마다 꼬리를 흔드는 강아지들이에요.", K_STAR, 0, 50, E_COIN, 20, B_NONE, 0, (214, 64, 48), (52, 44, 40), 2, 0, 0, 0, 0),
    ("Cupcake Party", "컵케이크 파티", "Frosting, sprinkles and a cherry.", "크림과 스프링클, 체리를 올렸어요.", K_STAR, 0, 60, E_STAR, 1, B_NONE, 0, (226, 70, 128), (88, 52, 96), 3, 0, 1, 0, 0),
    ("Whisker Nap", "수염 낮잠", "Sleepy cats curled on soft cushions.", "푹신한 방석에 웅크린 졸린 고양이들이에요.", K_CARDCOUNT, 3, 70, E_COIN, 25, B_NONE, 0, (200, 60, 70), (60, 56, 70), 2, 0, 0, 0, 0),
    ("Cherry Blossom", "벚꽃", "Pink petals drifting on the breeze.", "바람에 흩날리는 분홍 꽃잎이에요.", K_STAR, 0, 80, E_COIN, 20, B_SALE, 3, (214, 60, 110), (70, 50, 60), 3, 1, 0, 0, 0),
    ("Midnight Blue", "미드나잇 블루", "Deep blue with silver edges.", "은빛 테두리를 두른 깊은 파란색이에요.", K_STAR, 0, 40, E_COIN, 10, B_NONE, 0, (220, 50, 60), (24, 40, 96), 1, 0, 0, 0, 0),
    ("Paper White", "페이퍼 화이트", "Clean, simple and easy to read.", "깔끔하고 단순해서 보기 편해요.", K_STAR, 0, 30, E_HINT, 1, B_NONE, 0, (210, 40, 40), (20, 20, 20), 4, 0, 0, 0, 1),
    ("Big & Bold", "크고 굵게", "Extra-large ranks for easy play.", "숫자가 아주 커서 보기 쉬워요.", K_STAR, 0, 40, E_UNDO, 1, B_NONE, 0, (230, 30, 30), (10, 10, 10), 5, 0, 0, 0, 1),
    ("Retro Diner", "레트로 다이너", "Checker floors and neon signs.", "체크무늬 바닥과 네온사인이에요.", K_STORECOUNT, 3, 80, E_COIN, 30, B_NONE, 0, (224, 48, 72), (34, 60, 110), 2, 0, 0, 1, 0),
    ("Looking-Glass", "거울 나라", "Tea parties on the other side of the mirror.", "거울 너머에서 열리는 다과회예요.", K_IAB, 0, 0, E_COIN, 50, B_SALE, 5, (196, 36, 64), (46, 36, 104), 3, 1, 1, 0, 0),
    ("Flamingo Lagoon", "홍학 라군", "Pink birds on a turquoise lagoon.", "청록빛 라군에 선 분홍 홍학이에요.", K_STORECOUNT, 5, 90, E_STAR, 1, B_NONE, 0, (232, 80, 120), (16, 72, 84), 2, 0, 0, 0, 0),
    ("Onyx & Gold", "오닉스 앤 골드", "Black lacquer with golden trim.", "금테를 두른 검은 옻칠 덱이에요.", K_CARDCOUNT, 8, 150, E_COIN, 45, B_NONE, 0, (200, 40, 50), (30, 30, 34), 1, 0, 0, 1, 0),
    ("Flindle Fields", "플린들 들판", "A gift from our friends at Flindle.", "플린들 친구들이 보낸 선물이에요.", K_FREE, 0, 0, E_COIN, 10, B_NONE, 0, (200, 60, 40), (40, 74, 32), 2, 0, 0, 0, 0),
    ("Fruit Basket", "과일 바구니", "Juicy fruit for loyal visitors.", "꾸준히 찾아온 손님을 위한 과일 덱이에요.", K_EVENT, 0, 0, E_COIN, 25, B_NONE, 0, (220, 52, 40), (44, 78, 30), 3, 0, 0, 0, 0),
    ("Snow Pup", "눈 강아지", "A fluffy seal pup on the ice.", "얼음 위의 복슬복슬한 아기 물범이에요.", K_GUESTCOUNT, 10, 90, E_SHUFFLE, 1, B_NONE, 0, (200, 70, 90), (40, 60, 96), 2, 0, 0, 0, 0),
    ("Autumn Leaf", "가을 낙엽", "Red and gold leaves for loyal visitors.", "꾸준히 찾아온 손님을 위한 단풍 덱이에요.", K_EVENT, 0, 0, E_COIN, 25, B_NONE, 0, (190, 60, 20), (90, 60, 30), 1, 0, 0, 0, 0),
    ("Pastel Dream", "파스텔 드림", "Soft colours like a morning sky.", "아침 하늘 같은 부드러운 색이에요.", K_RIBBON1, 2, 100, E_COIN, 30, B_SALE, 2, (214, 64, 106), (64, 64, 110), 3, 0, 0, 0, 0),
    ("Unicorn Sparkle", "유니콘 반짝이", "Rainbows, stars and a little magic.", "무지개와 별, 그리고 작은 마법이에요.", K_GUESTCOUNT, 20, 120, E_STAR, 2, B_NONE, 0, (220, 50, 110), (70, 44, 110), 3, 0, 1, 0, 0),
    ("Starry Orbit", "별빛 궤도", "Planets circling a deep night sky.", "깊은 밤하늘을 도는 행성들이에요.", K_STORECOUNT, 8, 110, E_BALLOON, 2, B_NONE, 0, (240, 90, 90), (30, 56, 108), 2, 0, 0, 1, 0),
    ("Moonlit Bones", "달빛 해골", "Cheerful skeletons dancing by moonlight.", "달빛 아래 춤추는 명랑한 해골들이에요.", K_RIBBON2, 2, 130, E_COIN, 40, B_NONE, 0, (200, 50, 60), (60, 60, 70), 2, 0, 0, 1, 0),
    ("Tessaline Tide", "테살린 물결", "A gift from our friends at Tessaline.", "테살린 친구들이 보낸 선물이에요.", K_FREE, 0, 0, E_COIN, 10, B_NONE, 0, (200, 60, 70), (26, 66, 104), 2, 0, 0, 0, 0),
    ("Old Parchment", "오래된 양피지", "Ink and paper from a treasure map.", "보물 지도의 잉크와 종이를 닮았어요.", K_EVENT, 0, 0, E_UNDO, 2, B_NONE, 0, (170, 40, 36), (60, 44, 30), 3, 0, 0, 0, 0),
    ("Emerald Road", "에메랄드 길", "A winding road to a green city.", "초록빛 도시로 이어지는 구불구불한 길이에요.", K_IAB, 0, 0, E_COIN, 50, B_SALE, 5, (210, 50, 60), (16, 84, 50), 3, 0, 1, 0, 0),
    ("Seaside Holiday", "바닷가 휴가", "Sun hats, shells and sea breeze.", "밀짚모자와 조개, 바닷바람이에요.", K_IAB, 0, 0, E_COIN, 40, B_NONE, 0, (230, 80, 60), (26, 66, 104), 2, 0, 0, 0, 0),
    ("Shiba Smile", "시바 스마일", "A grinning pup with a curly tail.", "꼬리가 말린 웃는 강아지예요.", K_CARDOWN, 4, 110, E_COIN, 35, B_NONE, 0, (214, 92, 40), (70, 50, 40), 2, 0, 0, 0, 0),
    ("Royal Kitty", "왕실 고양이", "A cat in a tiny golden crown.", "작은 금관을 쓴 고양이예요.", K_CARDOWN, 6, 140, E_STAR, 2, B_SALE, 3, (190, 40, 80), (80, 50, 110), 3, 0, 1, 0, 0),
    ("Sundae Swirl", "선데 소용돌이", "Scoops, sauce and sprinkles.", "아이스크림과 소스, 스프링클이에요.", K_STORECOUNT, 11, 120, E_COIN, 40, B_NONE, 0, (226, 80, 120), (92, 52, 36), 3, 0, 1, 0, 0),
    ("Tilvana Grove", "틸바나 숲", "A gift from our friends at Tilvana.", "틸바나 친구들이 보낸 선물이에요.", K_FREE, 0, 0, E_COIN, 10, B_NONE, 0, (200, 70, 50), (32, 74, 48), 2, 0, 0, 0, 0),
    ("Picnic Check", "피크닉 체크", "Red checks on a sunny lawn.", "햇살 가득한 잔디 위 빨간 체크무늬예요.", K_RIBBON1, 5, 120, E_HINT, 2, B_NONE, 0, (210, 40, 50), (40, 60, 50), 1, 0, 0, 0, 0),
    ("Doughnut Dash", "도넛 대시", "Glazed rings with rainbow sprinkles.", "무지개 스프링클을 뿌린 도넛이에요.", K_IAB, 0, 0, E_COIN, 45, B_NONE, 0, (208, 52, 110), (86, 50, 32), 3, 0, 0, 0, 0),
    ("Forest Friends", "숲속 친구들", "The woodland crowd comes to dinner.", "숲속 친구들이 저녁을 먹으러 와요.", K_FREE_HIDE_STORECLEAR, 10, 0, E_BLUESTAR, 1, B_NONE, 0, (190, 70, 40), (50, 80, 40), 2, 0, 0, 0, 0),
    ("Sunny Welcome", "햇살 환영", "A bright hello for new friends.", "새 친구를 위한 밝은 인사예요.", K_FREE_HIDE, 0, 0, E_COIN, 15, B_NONE, 0, (240, 90, 40), (26, 70, 108), 3, 0, 1, 0, 0),
    ("Pumpkin Patch", "호박밭", "Grinning pumpkins under a purple sky.", "보랏빛 하늘 아래 웃는 호박들이에요.", K_EVENT, 0, 0, E_COIN, 40, B_NONE, 0, (236, 110, 20), (80, 40, 110), 2, 0, 0, 1, 0),
    ("Snowfall", "함박눈", "Quiet snow over a sleeping town.", "잠든 마을에 조용히 내리는 눈이에요.", K_EVENT, 0, 0, E_COIN, 40, B_NONE, 0, (190, 40, 60), (30, 60, 106), 3, 0, 0, 0, 0),
    ("Cosy Knit", "포근한 니트", "Warm wool stitched by hand.", "손으로 한 땀 한 땀 뜬 따뜻한 털실이에요.", K_RIBBON3, 3, 180, E_COIN, 60, B_NONE, 0, (200, 60, 70), (52, 58, 84), 3, 0, 0, 0, 0),
    ("Brindlecrest Peak", "브린들크레스트 봉우리", "A gift from our friends at Brindlecrest.", "브린들크레스트 친구들이 보낸 선물이에요.", K_FREE, 0, 0, E_COIN, 10, B_NONE, 0, (200, 60, 60), (60, 60, 90), 2, 0, 0, 0, 0),
]

# The 16 tables by sid: (name EN, name KO, cost kind, star cost, table colour). The other colours are shades of it.
TABLES = [
    ("Classic Felt", "클래식 펠트", K_FREE, 0, (28, 110, 78)),
    ("Meadow Green", "초원 그린", K_STAR, 30, (60, 132, 56)),
    ("Mint Leaf", "민트 잎", K_STAR, 30, (98, 176, 140)),
    ("Lavender Dusk", "라벤더 황혼", K_STAR, 40, (108, 86, 160)),
    ("Ruby Velvet", "루비 벨벳", K_STAR, 40, (150, 40, 56)),
    ("Honey Amber", "허니 앰버", K_STAR, 40, (196, 142, 40)),
    ("Looking-Glass Garden", "거울 나라 정원", K_IAB, 0, (78, 75, 166)),
    ("Aquamarine Bay", "아쿠아마린 만", K_STAR, 50, (46, 150, 160)),
    ("Turquoise Lagoon", "터키석 라군", K_STAR, 50, (30, 128, 150)),
    ("Rose Petal", "장미 꽃잎", K_STAR, 60, (196, 96, 132)),
    ("Mimosa Morning", "미모사 아침", K_STAR, 60, (220, 186, 60)),
    ("White Rose", "화이트 로즈", K_STAR, 70, (200, 194, 186)),
    ("Serenity Sky", "고요한 하늘", K_STAR, 70, (120, 150, 200)),
    ("Emerald Meadow", "에메랄드 초원", K_IAB, 0, (36, 120, 70)),
    ("Pumpkin Night", "호박의 밤", K_STAR, 80, (63, 34, 62)),
    ("Snowy Eve", "눈 내리는 밤", K_STAR, 80, (54, 90, 140)),
]

# The maker's other games whose free decks a store visit gives (deck sid, text key, name EN, name KO).
SIBLING_PRODUCTS = [
    (2, "corvellumcard", "Corvellum", "코르벨룸"),
    (15, "flindlecard", "Flindle", "플린들"),
    (23, "tessaline", "Tessaline", "테살린"),
    (30, "tilvana", "Tilvana", "틸바나"),
    (38, "brindlecrest", "Brindlecrest", "브린들크레스트"),
]

# Main-mission categories 11..17 and 19..40: the deck whose wins each counts.
DECK_OF_CATEGORY = {11: 3, 12: 4, 13: 5, 14: 6, 15: 7, 16: 8, 17: 9, 19: 10, 20: 11, 21: 13, 22: 14, 23: 17, 24: 18,
                    25: 19, 26: 20, 27: 21, 28: 22, 29: 24, 30: 25, 31: 26, 32: 27, 33: 28, 34: 29, 35: 31, 36: 32,
                    37: 33, 38: 34, 39: 35, 40: 37}
